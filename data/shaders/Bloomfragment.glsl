// The final picture: the scene (unit 0) plus the accumulated bloom (unit 1).
// Variable 1 is the bloom's strength, 2 the scene's contrast around mid grey
// and 3 a brightness shift (0.2, 0.92 and -0.005 in the game).
VARYING vec2 texCoord;
uniform sampler2D textureSampler;
uniform sampler2D textureSampler2;
uniform float shaderVariable1;
uniform float shaderVariable2;
uniform float shaderVariable3;

void main() {
    vec3 scene = TEXTURE(textureSampler, texCoord).rgb;
    vec3 bloom = TEXTURE(textureSampler2, texCoord).rgb;
    vec3 colour = (scene - 0.5) * shaderVariable2 + 0.5 + shaderVariable3 + bloom * shaderVariable1;
    fragColor = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
