// Keeps the bright parts of the scene; variables 1 and 2 are the texel size,
// used to soften the cut over a 2 x 2 texel neighbourhood.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;
uniform float shaderVariable1;
uniform float shaderVariable2;

void main() {
    vec2 texel = vec2(shaderVariable1, shaderVariable2) * 0.5;
    vec3 colour = 0.25 * (TEXTURE(textureSampler, texCoord + vec2(-texel.x, -texel.y)).rgb +
                          TEXTURE(textureSampler, texCoord + vec2(texel.x, -texel.y)).rgb +
                          TEXTURE(textureSampler, texCoord + vec2(-texel.x, texel.y)).rgb +
                          TEXTURE(textureSampler, texCoord + vec2(texel.x, texel.y)).rgb);
    float brightness = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    float keep = smoothstep(0.82, 1.0, brightness);
    fragColor = vec4(colour * keep, 1.0);
}
